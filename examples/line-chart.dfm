object LineChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Temperature and rainfall'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 13
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.Title.Text = 'Month'
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 26
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Value'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Temperature: TPXLineChart
    Panel = ChartPanel1
    Caption = 'Temperature'
    Color = clRed
    Options = [coShowInLegend, coValueLabels, coScalePen, coSelectable, coSelectionColor, coSelectionPen]
    ValueLabelStyle = tsValue
    Values = <
      item
        X = 1.0
        Y = 3.0
      end
      item
        X = 2.0
        Y = 4.5
      end
      item
        X = 3.0
        Y = 8.0
      end
      item
        X = 4.0
        Y = 12.5
      end
      item
        X = 5.0
        Y = 17.0
      end
      item
        X = 6.0
        Y = 20.0
      end
      item
        X = 7.0
        Y = 22.5
      end
      item
        X = 8.0
        Y = 22.0
      end
      item
        X = 9.0
        Y = 18.0
      end
      item
        X = 10.0
        Y = 13.0
      end
      item
        X = 11.0
        Y = 7.5
      end
      item
        X = 12.0
        Y = 4.0
      end>
  end
  object Rainfall: TPXLineChart
    Panel = ChartPanel1
    Caption = 'Rainfall'
    Color = clNavy
    LineStyle = lcSmooth
    Options = [coShowInLegend, coScalePen, coSelectable]
    Values = <
      item
        X = 1.0
        Y = 14.0
      end
      item
        X = 2.0
        Y = 11.0
      end
      item
        X = 3.0
        Y = 9.5
      end
      item
        X = 4.0
        Y = 7.0
      end
      item
        X = 5.0
        Y = 8.0
      end
      item
        X = 6.0
        Y = 5.5
      end
      item
        X = 7.0
        Y = 4.0
      end
      item
        X = 8.0
        Y = 6.0
      end
      item
        X = 9.0
        Y = 9.0
      end
      item
        X = 10.0
        Y = 12.0
      end
      item
        X = 11.0
        Y = 15.0
      end
      item
        X = 12.0
        Y = 16.5
      end>
  end
end
