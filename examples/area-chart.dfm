object AreaChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Visitors per hour'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 24
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.Title.Text = 'Hour'
    LeftAxis.Minimum = -20
    LeftAxis.Maximum = 120
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Visitors'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Weekday: TPXAreaChart
    Panel = ChartPanel1
    Caption = 'Weekday'
    Color = $00E0A040
    Opacity = 0.8
    Options = [coShowInLegend, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 0.0
        Y = 5.0
      end
      item
        X = 3.0
        Y = 2.0
      end
      item
        X = 6.0
        Y = 20.0
      end
      item
        X = 9.0
        Y = 75.0
      end
      item
        X = 12.0
        Y = 95.0
      end
      item
        X = 15.0
        Y = 80.0
      end
      item
        X = 18.0
        Y = 100.0
      end
      item
        X = 21.0
        Y = 45.0
      end
      item
        X = 24.0
        Y = 10.0
      end>
  end
  object Change: TPXAreaChart
    Panel = ChartPanel1
    Caption = 'Change to last week'
    Color = $004080F0
    LineStyle = lcSmooth
    Options = [coShowInLegend, coValueLabels, coSelectable]
    ValueLabelStyle = tsValue
    Values = <
      item
        X = 0.0
        Y = 2.0
      end
      item
        X = 4.0
        Y = -8.0
      end
      item
        X = 8.0
        Y = 12.0
      end
      item
        X = 12.0
        Y = -10.0
      end
      item
        X = 16.0
        Y = 15.0
      end
      item
        X = 20.0
        Y = 6.0
      end
      item
        X = 24.0
        Y = -4.0
      end>
  end
end
