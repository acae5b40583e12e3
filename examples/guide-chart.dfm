object GuideChartForm: TForm
  Width = 520
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 520
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Orders with target and launch guides'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 12
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.Title.Text = 'Month'
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 100
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Orders'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Orders: TPXLineChart
    Panel = ChartPanel1
    Caption = 'Orders'
    Color = clNavy
    Values = <
      item
        X = 1.0
        Y = 22.0
      end
      item
        X = 3.0
        Y = 35.0
      end
      item
        X = 5.0
        Y = 48.0
      end
      item
        X = 7.0
        Y = 61.0
      end
      item
        X = 9.0
        Y = 58.0
      end
      item
        X = 11.0
        Y = 80.0
      end>
  end
  object Guides: TPXGuideChart
    Panel = ChartPanel1
    Caption = 'Guides'
    Pen.Color = clRed
    Values = <
      item
        Caption = 'Target'
        X = 0.5
        Y = 75.0
      end
      item
        Caption = 'Launch'
        X = 6.0
        Y = 8.0
        Orientation = [loVertical]
      end
      item
        Caption = 'Review'
        X = 9.0
        Y = 40.0
        Orientation = [loHorizontal, loVertical]
      end>
  end
end
